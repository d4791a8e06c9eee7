// The two roads that may create something: a group fed through the API, and a missing group.
#include "functions.hpp"

namespace init {
namespace {

// Stands in when the source URL yields no repository URL. It calls _build_web_url with the
// configuration alone and so relies on the default suffix set in module.cpp. None means that no
// base could be built.
Object fallback_repo_url(Scope scope, Config config) {
  Object group_base = scope["_build_web_url"_s](config);
  if (!truthy(group_base)) {
    return None;
  }
  // The strip prevents a double slash: a base of "G/" and the repository "app" give "G/app".
  return "{group_base}/{repo}"_f({rstrip(group_base, "/"_s), config.repo()});
}

// Turns a 404 into a message that names the repository, commit and group. Other errors are raised
// again as they are, so a network or permission failure is not reported as a missing scan.
[[noreturn]] void explain_failed_lookup(Scope scope, Config config, Ref error) {
  if (!is_not_found(error)) {
    raise(error);
  }
  Object message =
      "Репозиторий '{repo}' или сканирование '{commit_sha}' не найдены в группе '{group}'."_f(
          {config.repo(), config.commit_sha(), config.group()});
  // The 404 stays attached as the cause, so a traceback shows both errors.
  raise_from(platform_error(scope, ExitCode::kRefused, message), error);
}

// The read-only branch of _init_api_target: it asks for the status of an existing engagement and
// takes the ids from the answer, without calling a create method.
Object look_up_target(Scope scope, Config config, Client client, Ref group_id, Ref group_url,
                      Ref base) {
  const auto look_up = [&] {
    Object engagement = client.get_engagement_status(config, group_url);
    Object engagement_id = engagement_id_of(engagement);
    return scope["_build_target"_s](InOrder{
        "group_id"_kw = group_id,
        "repository_id"_kw = repository_id_of(engagement),
        "branch_id"_kw = None,
        "engagement_id"_kw = engagement_id,
        "engagement_name"_kw = config.commit_sha(),
        "scan_link"_kw = scope["_build_scan_link"_s](base, engagement_id),
    });
  };
  // The handler declares Object so that its type matches that of look_up; explain_failed_lookup
  // never returns, and the lambda would otherwise be void.
  return catch_platform_error(
      scope, look_up, [&](Ref error) -> Object { explain_failed_lookup(scope, config, error); });
}

// Builds the hierarchy from the top down. The order is fixed by the data: the branch needs the
// repository's id, and the engagement needs the branch's id.
Object create_target(Scope scope, Config config, Client client, Ref group_id, Ref repo_url,
                     Ref base) {
  Object repo_id = client.create_or_get_repository(config.repo(), group_id, repo_url);

  // With the repository URL "R" and the branch "main" this gives "R/tree/main". Without a
  // repository URL there is nothing to extend, so an empty Object is passed on.
  Object branch_web_url =
      truthy(repo_url) ? "{repo_url}/tree/{branch}"_f({repo_url, config.branch()}) : Object();
  Object branch_id = client.create_or_get_branch(config.branch(), repo_id, branch_web_url);

  // Read once and kept, because the configuration is read afresh at each use and the created
  // engagement and the returned target must carry the same name.
  Object engagement_name = config.commit_sha();
  Object engagement_id = client.create_or_get_engagement(engagement_name, branch_id,
                                                         either(config.commit_message(), ""_s));

  return scope["_build_target"_s](InOrder{
      "group_id"_kw = group_id,
      "repository_id"_kw = repo_id,
      "branch_id"_kw = branch_id,
      "engagement_id"_kw = engagement_id,
      "engagement_name"_kw = engagement_name,
      "scan_link"_kw = scope["_build_scan_link"_s](base, engagement_id),
  });
}

// Without this, a repository would be created under no group.
void require_group_id(Scope scope, Config config, Ref group_id) {
  if (!truthy(group_id)) {
    raise(platform_error(scope, ExitCode::kNoTarget,
                         "API не вернул id для группы '{group}'"_f({config.group()})));
  }
}

// Several groups are no error: the links let the user see which ones matched, while _run_api_path
// goes on with the first.
void warn_of_several_groups(Scope scope, Config config, Ref api_groups, Ref base_url) {
  List links;
  for (Object group : iterate(api_groups)) {
    links.append("{base_url}/groups/{id}"_f({base_url, id_of(group, "?"_s)}));
  }
  log(scope).warning(
      "Найдено несколько API-групп '{group}' — используется первая. Ссылки: {links}"_f(
          {config.group(), join(", "_s, links)}));
}

// Shared by the found and the newly created group, so both give a result of the same shape, with
// exactly one target.
Object report_completion(Scope scope, Ref target) {
  log(scope).info("Инициализация сканирования завершена."_s);
  List targets;
  targets.append(target);
  return init_result("API"_s, targets);
}

}  // namespace

// The group URL argument stays in the signature for callers but is not read; the URL used here
// comes from splitting the source URL again.
Object _init_api_target(Scope scope, Config config, Client client, Ref group_id,
                        Ref /*group_web_url*/, Ref read_only) {
  Object base = config.base_url();
  auto [group_url, repo_url] = split_source_url(scope, config);
  if (!truthy(repo_url)) {
    repo_url = fallback_repo_url(scope, config);
  }
  return truthy(read_only) ? look_up_target(scope, config, client, group_id, group_url, base)
                           : create_target(scope, config, client, group_id, repo_url, base);
}

// Both refusals come before the first create call, so a refused call leaves nothing behind on the
// platform.
Object _handle_missing_groups(Scope scope, Config config, Client client, Ref group_url,
                              Ref read_only) {
  // This road can only make an API group, so a filter for another type could not be met by
  // creating one. Case is ignored: "API" passes, "manual" is refused.
  if (truthy(config.integration_type_filter()) &&
      !equal_ignoring_case(config.integration_type_filter(), "api"_s)) {
    Object message =
        "Группа '{group}' с типом интеграции '{integration_type_filter}' не найдена."_f(
            {config.group(), config.integration_type_filter()});
    raise(platform_error(scope, ExitCode::kRefused, message));
  }
  if (truthy(read_only)) {
    raise(platform_error(scope, ExitCode::kRefused,
                         "Группа '{group}' не найдена."_f({config.group()})));
  }
  Object group_id = client.create_or_get_group(config.group(), group_url);
  require_group_id(scope, config, group_id);
  // read_only is left to its default of False, which fits because read-only calls were refused
  // above.
  return report_completion(scope, scope["_init_api_target"_s](config, client, group_id, group_url));
}

// Needs a non-empty list, since it takes item 0; run_init calls it only when the list is truthy.
Object _run_api_path(Scope scope, Config config, Client client, Ref api_groups, Ref group_url,
                     Ref base_url, Ref read_only) {
  if (len(api_groups) > 1) {
    warn_of_several_groups(scope, config, api_groups, base_url);
  }
  Object group_id = group_id_of(item(api_groups, 0));
  require_group_id(scope, config, group_id);
  log(scope).info("Группа найдена (API-интеграция)."_s);
  Object target =
      scope["_init_api_target"_s](config, client, group_id, group_url, "read_only"_kw = read_only);
  return report_completion(scope, target);
}

}  // namespace init
