"""The least agent that can host the `init` module."""
