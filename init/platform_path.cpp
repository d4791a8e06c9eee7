// The road of groups connected through code storages. The platform discovers their scans itself,
// so nothing is created here.
#include "functions.hpp"

namespace init {
namespace {

// Rewords a 404 only, and keeps it as the cause; other errors are raised unchanged. It never
// returns, so a failed wait ends the whole call.
[[noreturn]] void explain_failed_wait(Scope scope, Config config, Ref error) {
  if (!is_not_found(error)) {
    raise(error);
  }
  Object message =
      "Репозиторий '{repo}' или ветка '{branch}' не найдены в платформенной группе '{group}'.\n"
      "Убедитесь, что репозиторий подключен в настройках группы (Settings -> Storages)."_f(
          {config.repo(), config.branch(), config.group()});
  raise_from(platform_error(scope, ExitCode::kRefused, message), error);
}

// Prefers the first collected validation error, which says more than the general message; the
// later ones have already been logged. The general error with kNoTarget remains for the case where
// no group had an id.
[[noreturn]] void fail_without_targets(Scope scope, Config config, Ref validation_errors) {
  if (truthy(validation_errors)) {
    raise(item(validation_errors, 0));
  }
  Object message =
      "Не удалось инициализировать цели для платформенных групп '{group}'"_f({config.group()});
  raise(platform_error(scope, ExitCode::kNoTarget, message));
}

void report_connection(Scope scope, Config config, Ref targets) {
  if (const auto count = len(targets); count > 1) {
    log(scope).info(
        "Группа '{group}' подключена через {count} хранилища кода. Ожидание появления сканирований."_f(
            {config.group(), integer(count)}));
  } else {
    log(scope).info(
        "Группа '{group}' подключена через хранилище кода. Ожидание появления сканирования."_f(
            {config.group()}));
  }
}

}  // namespace

// Each group is first validated and then turned into a target. A failed validation may cost just
// that group, but a failed wait stops the loop and discards the targets gathered so far.
Object _run_platform_path(Scope scope, Config config, Client client, Ref platform_groups,
                          Ref group_url, Ref base_url, Ref read_only, Ref wait_for_platform_scan) {
  List targets;
  List validation_errors;
  for (Object group : iterate(platform_groups)) {
    Object group_id = group_id_of(group);
    if (!truthy(group_id)) {
      continue;
    }

    // The optional tells a skipped group from a validated one. A pair of two None values is still
    // a result, and its group goes on to the next step.
    const auto validate = [&] {
      return std::optional(
          unpack<2>(scope["_validate_platform_target"_s](config, client, group, group_url)));
    };
    const auto skip_unless_alone = [&](Ref error) {
      // The test counts the groups received, including those without an id. With two groups, one
      // lacking an id and one failing, the error is first stored and logged, then raised by
      // fail_without_targets because no target was made.
      if (len(platform_groups) == 1) {
        raise(error);
      }
      validation_errors.append(error);
      log(scope).warning("Платформенная цель id={group_id} пропущена: {e}"_f({group_id, error}));
      return std::nullopt;
    };
    std::optional candidate_ids = catch_platform_error(scope, validate, skip_unless_alone);
    if (!candidate_ids) {
      continue;
    }
    const auto& [repo_id, branch_id] = *candidate_ids;

    // The shortcut needs both conditions: read-only and no wait. A call that is not read-only goes
    // on to wait for the engagement whatever the wait flag says.
    if (truthy(read_only) && !truthy(wait_for_platform_scan)) {
      targets.append(
          scope["_build_read_only_platform_target"_s](config, group_id, repo_id, branch_id));
      continue;
    }
    const auto discover = [&] {
      targets.append(scope["_discover_platform_target"_s](config, client, group_id, repo_id,
                                                          branch_id, group_url, base_url));
    };
    // discover returns nothing and appends to targets itself, so the void handler matches its
    // type. If the wait raises, nothing has been appended for this group.
    catch_platform_error(scope, discover,
                         [&](Ref error) { explain_failed_wait(scope, config, error); });
  }

  if (!truthy(targets)) {
    fail_without_targets(scope, config, validation_errors);
  }
  report_connection(scope, config, targets);
  return init_result("platform"_s, targets);
}

// Blocks in the client's wait_for_engagement, then combines its answer with the ids from
// validation. The branch id is the candidate as given, so it stays None if validation found none.
Object _discover_platform_target(Scope scope, Config config, Client client, Ref group_id,
                                 Ref candidate_repo_id, Ref candidate_branch_id, Ref group_url,
                                 Ref base_url) {
  Object engagement = client.wait_for_engagement(config, group_url);

  Object engagement_repo_id = repository_id_of(engagement);
  if (truthy(candidate_repo_id) && truthy(engagement_repo_id)) {
    // Both ids are compared as strings, since the answer may hold a number: 7 and "7" count as
    // equal. A real difference is only logged.
    if (Object reported = str(engagement_repo_id); !equal(reported, str(candidate_repo_id))) {
      log(scope).debug(
          "Ответ статуса вернул repository_id=%s, но для platform target id=%s используется проверенный repository_id=%s."_s,
          engagement_repo_id, group_id, candidate_repo_id);
    }
  }
  // The validated id takes precedence over the reported one, which is used only when there is no
  // candidate.
  Object repository_id = either(candidate_repo_id, [&] { return id_string(engagement_repo_id); });

  Object engagement_id = engagement_id_of(engagement);
  return scope["_build_target"_s](InOrder{
      "group_id"_kw = group_id,
      "repository_id"_kw = repository_id,
      "branch_id"_kw = candidate_branch_id,
      "engagement_id"_kw = engagement_id,
      "engagement_name"_kw = config.commit_sha(),
      "scan_link"_kw = scope["_build_scan_link"_s](base_url, engagement_id),
  });
}

}  // namespace init
