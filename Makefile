PYTHON ?= python3.12
WERROR ?= OFF

VENV := .venv
BIN := $(VENV)/bin
CXX_FILES := $(wildcard init/*.?pp init/py/*.?pp)
SANITIZED := build/sanitize/agent
SANITIZERS := -O1 -fsanitize=address,undefined -fno-sanitize-recover=all -D_GLIBCXX_ASSERTIONS

.PHONY: module demo test sanitize bench lint format clean

# $(call build,TREE,PACKAGE,FLAGS) builds the module in TREE and puts it into the agent at PACKAGE.
define build
	$(BIN)/cmake -S . -B $(1) --log-level=WARNING -DPython_EXECUTABLE="$(CURDIR)/$(BIN)/python" \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR) $(3)
	$(BIN)/cmake --build $(1) --parallel $$(nproc) -- --no-print-directory
	$(BIN)/cmake --install $(1) --prefix $(2)/commands
endef

module: $(VENV)/build.installed
	$(call build,build/release,demo_agent)

demo: module
	@PATH="$(CURDIR)/$(BIN):$$PATH" bash demo_agent/demo.sh

test: module $(VENV)/test.installed
	$(BIN)/pytest

# The instrumented module goes into a copy of the agent. The interpreter is not instrumented, so the
# runtimes are preloaded; it also leaves its own memory behind at exit, so leaks are for `make test`.
sanitize: $(VENV)/build.installed $(VENV)/test.installed
	rm -rf $(SANITIZED)/demo_agent && mkdir -p $(SANITIZED) && cp -r demo_agent $(SANITIZED)
	rm -f $(SANITIZED)/demo_agent/commands/*.so
	$(call build,build/sanitize,$(SANITIZED)/demo_agent,-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$(SANITIZERS)")
	LD_PRELOAD="$$($(CXX) -print-file-name=libasan.so) $$($(CXX) -print-file-name=libstdc++.so)" \
	  ASAN_OPTIONS=detect_leaks=0 PYTHONMALLOC=malloc \
	  $(BIN)/pytest --capture=sys -o pythonpath=$(SANITIZED)

bench: module
	$(BIN)/python -m bench.bench

lint: module $(VENV)/lint.installed
	$(BIN)/clang-format --dry-run --Werror $(CXX_FILES)
	printf '%s\n' $(filter %.cpp,$(CXX_FILES)) | xargs -n 1 -P $$(nproc) $(BIN)/clang-tidy --quiet -p build/release
	$(BIN)/ruff check
	$(BIN)/ruff format --check

format: $(VENV)/lint.installed
	$(BIN)/clang-format -i $(CXX_FILES)
	$(BIN)/ruff format

clean:
	rm -rf build $(VENV) demo_agent/commands/*.so

$(VENV)/pyvenv.cfg:
	$(PYTHON) -m venv $(VENV)

$(VENV)/%.installed: requirements/%.txt $(VENV)/pyvenv.cfg
	$(BIN)/pip install --quiet --requirement $<
	touch $@
