// The module's entry, its body and the table of its functions.
#include "functions.hpp"
#include "py/function.hpp"

namespace init {
namespace {

void define_functions(Scope scope) {
  const Parameter config{"config", "'Config'"};
  const Parameter client{"client", "'PlatformClient'"};

  def<_validate_required>(
      scope, "_validate_required", {config}, "None",
      "Проверить наличие обязательных полей. Завершает с кодом 1, если не заданы.");
  def<run_init>(
      scope, "run_init",
      {config, client, {"read_only", "bool", False}, {"wait_for_platform_scan", "bool", True}},
      "dict", "\n    Инициализировать иерархию на платформе.\n    ...\n    ");
}

void run_body(Scope scope) {
  scope.import_from(0, "__future__"_s, {"annotations"_s});
  scope.import_module("logging"_s);
  scope.import_module("sys"_s);
  scope.bind("TYPE_CHECKING"_s, False);
  scope.import_from(2, "platform_client"_s, {"PlatformError"_s});
  scope.import_from(2, "utils"_s, {"_split_source_url"_s, "_COMMIT_ID_RE"_s});
  scope.bind("logger"_s, scope["logging"_s].call_method("getLogger"_s, "trelvik_agent"_s));
  define_functions(scope);
}

int exec(PyObject* module) {
  return boundary([&] {
    run_body(Scope::open(borrow(module)));
    return 0;
  });
}

}  // namespace
}  // namespace init

PyMODINIT_FUNC PyInit_init() {
  static PyModuleDef_Slot slots[] = {{Py_mod_exec, reinterpret_cast<void*>(init::exec)}, {}};
  static PyModuleDef definition{
      .m_base = PyModuleDef_HEAD_INIT,
      .m_name = "init",
      .m_doc = nullptr,
      .m_size = 0,
      .m_methods = nullptr,
      .m_slots = slots,
      .m_traverse = nullptr,
      .m_clear = nullptr,
      .m_free = nullptr,
  };
  return PyModuleDef_Init(&definition);
}
