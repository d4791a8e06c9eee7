// The check that the configuration names a checkout, before the platform is asked anything.
#include "functions.hpp"

namespace init {
namespace {

// Ends with SystemExit and status 1, not with a PlatformError, so handlers for the latter do not
// see it.
[[noreturn]] void exit_with(Scope scope, Ref message) {
  log(scope).error(message);
  raise_system_exit(1);
}

}  // namespace

// Gathers the missing options first, so one message names them all.
Object _validate_required(Scope scope, Config config) {
  List missing;
  if (!truthy(config.group())) {
    missing.append("--group"_s);
  }
  if (!truthy(config.repo())) {
    missing.append("--repo"_s);
  }
  if (!truthy(config.branch())) {
    missing.append("--branch"_s);
  }
  if (Object commit_sha = config.commit_sha(); !truthy(commit_sha)) {
    // A malformed commit id exits at once, before the list is looked at, so options found missing
    // earlier go unmentioned in that case.
    missing.append("--commit-sha"_s);
  } else if (!is_commit_id(scope, commit_sha)) {
    exit_with(scope,
              "Некорректный идентификатор скана: минимум 5 символов. Получено: {commit_sha}"_f(
                  {repr(commit_sha)}));
  }
  if (truthy(missing)) {
    exit_with(scope, "Не удалось определить CI-окружение, задайте параметры: {missing}."_f(
                         {join(", "_s, missing)}));
  }
  return None;
}

}  // namespace init
