// The check that a platform group's repository and branch are connected through code storages.
#include "functions.hpp"

namespace init {
namespace {

// With the base "B" and the id 7 this gives "B/repositories/7/statistic".
Object statistic_link(Ref base, Ref repo_id) {
  return "{base}/repositories/{repo_id}/statistic"_f({base, repo_id});
}

// Only logs; the caller raises the refusal afterwards. The branch link extends the repository
// link, so "R" and the id 3 give "R?branch_id=3". Without a branch id the plain repository link is
// shown.
void warn_of_archived_branch(Scope scope, Config config, Ref branch_entry, Ref repo_link) {
  Object bid = id_of(branch_entry);
  Object branch_link =
      truthy(bid) ? "{repo_link}?branch_id={bid}"_f({repo_link, bid}) : Object(repo_link);
  log(scope).warning(
      "Ветка '{branch}' является архивной — платформа не обнаружила её при последней синхронизации с хранилищем кода. Загрузка отчётов в архивные ветки невозможна. Ссылка: {branch_link}"_f(
          {config.branch(), branch_link}));
}

// The first search may leave a group's repositories out; this one asks for them.
Object search_again(Scope scope, Config config, Client client, Ref group_id, Ref group_url) {
  // Groups are matched by id, not by name, so the answer belongs to the very group under
  // validation.
  std::optional<Object> match =
      find(client.find_platform_groups_with_targets(config, group_url),
           [&](Ref group) { return equal(group_id_of(group), group_id); });
  // A group absent from the second answer is an error, whereas a group that is present but shows
  // no repository id is let through by the caller.
  if (!match) {
    raise(scope["_platform_target_not_found_error"_s](config));
  }
  return *match;
}

}  // namespace

// Finds the repository's id, then has its connection checked. The second search costs another
// request, so it runs only when the first answer holds no usable id.
Object _validate_platform_target(Scope scope, Config config, Client client, Ref group,
                                 Ref group_url) {
  Object group_id = group_id_of(group);
  Object repo_id = scope["_extract_platform_repository_id"_s](group, config.repo());
  if (!truthy(repo_id)) {
    Object matching_group = search_again(scope, config, client, group_id, group_url);
    repo_id = scope["_extract_platform_repository_id"_s](matching_group, config.repo());
  }
  // An unknown repository is not refused here: the pair of None values skips the connection check,
  // and _discover_platform_target can still take the repository id from the engagement.
  if (!truthy(repo_id)) {
    return tuple({None, None});
  }
  return tuple(
      {repo_id, scope["_check_platform_integration"_s](config, client, group_id, repo_id)});
}

// An id on the group itself wins, and repo_name is not compared in that case. Otherwise the nested
// list is searched. Ids are returned as strings whatever type the platform sent.
Object _extract_platform_repository_id(Scope, Ref group, Ref repo_name) {
  if (Object direct_id = direct_repository_id_of(group); truthy(direct_id)) {
    return str(direct_id);
  }
  Object repositories = repositories_of(group);
  if (!is_list(repositories)) {
    return None;
  }
  for (Object repo : iterate(repositories)) {
    // Entries that are not dicts are passed over, and a falsy repo_name accepts any name.
    if (!is_dict(repo) || (truthy(repo_name) && !equal(name_of(repo), repo_name))) {
      continue;
    }
    // A matching entry without an id does not end the search. For "app", the entries "lib" with id
    // 4, "app" with no id and "app" with id 7 give "7".
    if (Object nested_id = nested_repository_id_of(repo); truthy(nested_id)) {
      return str(nested_id);
    }
  }
  return None;
}

Object _platform_target_not_found_error(Scope scope, Config config) {
  Object base = config.base_url();
  Object message =
      "Репозиторий '{repo}' или ветка '{branch}' не найдены в платформенной группе '{group}'.\n"
      "Убедитесь, что репозиторий и ветка подключены в настройках группы: {base}/settings/storages"_f(
          {config.repo(), config.branch(), config.group(), base});
  return platform_error(scope, ExitCode::kRefused, message);
}

// Checks from the outside in: the repository's type, then the branch's presence, then whether it
// is archived. The first failure raises a refusal with a link to the storage settings, so a
// returned id belongs to a connected branch that is not archived.
Object _check_platform_integration(Scope scope, Config config, Client client, Ref /*group_id*/,
                                   Ref repo_id) {
  Object base = config.base_url();
  Object settings_link = "{base}/settings/storages"_f({base});

  Object repo_details = client.get_repository_details(repo_id);
  if (!has_type(repo_details, "platform"_s)) {
    Object message =
        "Группа '{group}' подключена через хранилища кода, но репозиторий '{repo}' не подключён. Подключите через хранилища кода: {settings_link}\n"
        "Репозиторий: {repo_link}"_f(
            {config.group(), config.repo(), settings_link, statistic_link(base, repo_id)});
    raise(platform_error(scope, ExitCode::kRefused, message));
  }

  // The names must be equal as they stand; no prefix is stripped and case is not folded.
  std::optional<Object> branch_entry = find(branches_of(repo_details), [&](Ref entry) {
    Object name = name_of(entry);
    return equal(name, config.branch());
  });
  if (!branch_entry) {
    Object message =
        "Репозиторий '{repo}' подключён через хранилища кода, но ветка '{branch}' не найдена. Подключите ветку через хранилища кода: {settings_link}\n"
        "Репозиторий: {repo_link}"_f(
            {config.repo(), config.branch(), settings_link, statistic_link(base, repo_id)});
    raise(platform_error(scope, ExitCode::kRefused, message));
  }

  // Archived branches get both a logged warning, which links to the branch, and an error, which
  // links to the settings.
  if (is_archived(*branch_entry)) {
    warn_of_archived_branch(scope, config, *branch_entry, statistic_link(base, repo_id));
    Object message =
        "Ветка '{branch}' архивная. Для возобновления синхронизации проверьте настройки хранилища кода: {settings_link}"_f(
            {config.branch(), settings_link});
    raise(platform_error(scope, ExitCode::kRefused, message));
  }
  return id_string(id_of(*branch_entry));
}

}  // namespace init
