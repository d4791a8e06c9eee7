// The module's entry, its body and the table of its functions.
#include "functions.hpp"
#include "py/function.hpp"

namespace init {
namespace {

// One row for each function: its name, its parameters, its return annotation and its docstring.
void define_functions(Scope scope) {
  // These strings are only annotation text shown to Python; they do not check the arguments.
  const char* const text = "str";
  const char* const optional = "str | None";
  const char* const records = "list[dict]";

  // Parameters shared by several rows. The inner quotes are part of the annotation, as when Python
  // stores a quoted forward reference without evaluating it.
  const Parameter config{"config", "'Config'"};
  const Parameter client{"client", "'PlatformClient'"};
  const Parameter group{"group", "dict"};
  const Parameter group_id{"group_id", text};
  const Parameter group_url{"group_url", optional};
  const Parameter base_url{"base_url", text};
  // Has no default, so callers must state it. The rows for _init_api_target and run_init spell out
  // their own version because they default to False.
  const Parameter read_only{"read_only", "bool"};

  // clang-format off
  def<_validate_required>(scope, "_validate_required",
      {config}, "None",
      "Проверить наличие обязательных полей. Завершает с кодом 1, если не заданы.");
  // Each row lists its parameters in the order of the C++ signature, leaving out the leading
  // scope. Keep the two in step, because the other functions call through these rows, mostly by
  // position.
  def<_build_target>(scope, "_build_target",
      {group_id, {"repository_id", optional}, {"branch_id", optional}, {"engagement_id", optional},
       {"engagement_name", optional}, {"scan_link", optional}}, "dict");
  def<_build_scan_link>(scope, "_build_scan_link",
      {base_url, {"engagement_id", optional}}, optional);
  def<_resolve_group_url>(scope, "_resolve_group_url",
      {config}, optional);
  def<_filter_existing_groups>(scope, "_filter_existing_groups",
      {{"existing", records}, group_url, {"integration_type_filter", optional}}, records);
  def<_find_existing_groups>(scope, "_find_existing_groups",
      {config, client, group_url}, records);
  def<_split_groups_by_type>(scope, "_split_groups_by_type",
      {{"existing", records}}, "tuple[list[dict], list[dict], list[dict]]");
  // The default suffix lets fallback_repo_url pass the configuration alone.
  def<_build_web_url>(scope, "_build_web_url",
      {config, {"suffix", text, ""_s}}, optional,
      "Сформировать URL из source_url. Если source_url нет — вернуть None.");
  def<_extract_platform_repository_id>(scope, "_extract_platform_repository_id",
      {group, {"repo_name", optional}}, optional,
      "Попытаться извлечь repository_id из ответа repository_groups_agent.");
  def<_platform_target_not_found_error>(scope, "_platform_target_not_found_error",
      {config}, "PlatformError");
  // The pair holds the repository id and then the branch id, the order in which _run_platform_path
  // unpacks it.
  def<_validate_platform_target>(scope, "_validate_platform_target",
      {config, client, group, group_url}, "tuple[str | None, str | None]",
      "Проверить platform target до ожидания engagement, если API даёт достаточно данных.");
  // The group_id parameter remains part of the Python signature although the C++ function does not
  // read it.
  def<_check_platform_integration>(scope, "_check_platform_integration",
      {config, client, group_id, {"repo_id", text}}, optional,
      "\n    Проверить, что репозиторий и ветка подключены через хранилища кода (integration_type == 'platform')."
      "\n    Бросает PlatformError(exit_code=1) с ссылкой и рекомендацией, если что-то не подключено."
      "\n    ");
  // _handle_missing_groups leaves read_only out and counts on this False to have the target
  // created.
  def<_init_api_target>(scope, "_init_api_target",
      {config, client, group_id, {"group_web_url", text}, {"read_only", "bool", False}}, "dict",
      "\n    Создать или найти иерархию репозиторий → ветка → сканирование для API-группы."
      "\n    Возвращает словарь одного target'а."
      "\n    ");
  def<_handle_missing_groups>(scope, "_handle_missing_groups",
      {config, client, group_url, read_only}, "dict");
  def<_build_read_only_platform_target>(scope, "_build_read_only_platform_target",
      {config, group_id, {"repository_id", optional}, {"branch_id", optional}}, "dict");
  // Both candidate ids are optional because validation may end with a pair of None values.
  def<_discover_platform_target>(scope, "_discover_platform_target",
      {config, client, group_id, {"candidate_repo_id", optional}, {"candidate_branch_id", optional},
       group_url, base_url}, "dict");
  def<_run_platform_path>(scope, "_run_platform_path",
      {config, client, {"platform_groups", records}, group_url, base_url, read_only,
       {"wait_for_platform_scan", "bool"}}, "dict");
  def<_run_api_path>(scope, "_run_api_path",
      {config, client, {"api_groups", records}, group_url, base_url, read_only}, "dict");
  def<_build_manual_target>(scope, "_build_manual_target",
      {config, client, group_id, group_url, base_url}, "dict");
  def<_run_manual_path>(scope, "_run_manual_path",
      {config, client, {"manual_groups", records}, group_url, base_url, read_only}, "dict");
  // With both defaults a plain run_init(config, client) may create entries for an API group, and
  // waits for the scan of a platform group.
  def<run_init>(scope, "run_init",
      {config, client, {"read_only", "bool", False}, {"wait_for_platform_scan", "bool", True}},
      "dict",
      "\n    Инициализировать иерархию на платформе."
      "\n    ..."
      "\n    ");
  // clang-format on
}

// Plays the part of the module's top-level statements. The order matters: logging must be imported
// before the logger is made from it. The names bound here are those that the C++ code later looks
// up through the scope.
void run_body(Scope scope) {
  scope.import_from(0, "__future__"_s, {"annotations"_s});
  scope.import_module("logging"_s);
  scope.import_module("sys"_s);
  scope.bind("TYPE_CHECKING"_s, False);
  // Level 2 is an import with two leading dots, so the module must sit inside a package at least
  // two levels deep. platform_error and catch_platform_error both look this class up by name.
  scope.import_from(2, "platform_client"_s, {"PlatformError"_s});
  // split_source_url and is_commit_id in agent.hpp depend on these two names.
  scope.import_from(2, "utils"_s, {"_split_source_url"_s, "_COMMIT_ID_RE"_s});
  scope.bind("logger"_s, scope["logging"_s].call_method("getLogger"_s, "trelvik_agent"_s));
  define_functions(scope);
}

// The interpreter calls this through the exec slot and expects 0 for success. The boundary wraps
// the whole body because a C++ exception must not travel into the interpreter's C code. The module
// reference is borrowed, as the interpreter owns it.
int exec(PyObject* module) {
  return boundary([&] {
    run_body(Scope::open(borrow(module)));
    return 0;
  });
}

}  // namespace
}  // namespace init

// Uses multi-phase initialisation: it returns the definition, and the interpreter then creates the
// module and runs the exec slot. No module body has run when this function returns.
PyMODINIT_FUNC PyInit_init() {
  // The empty entry ends the list; without it the interpreter would read past the array. Both
  // objects are static because the interpreter keeps using them after the return.
  static PyModuleDef_Slot slots[] = {{Py_mod_exec, reinterpret_cast<void*>(init::exec)}, {}};
  // There is no method table because define_functions adds the functions when the body runs. A
  // size of 0 says that no extra C state is kept for the module; its state lives in its namespace.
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
