"""The built `init` module is installed here, one level below the modules it imports."""
