// The road of manual groups, whose scans can only be looked up.
#include "functions.hpp"

namespace init {

// The refusal comes before any request, because these scans can be looked up but not started from
// here. Groups without an id are skipped, and if none has one, the result is returned with an
// empty target list.
Object _run_manual_path(Scope scope, Config config, Client client, Ref manual_groups, Ref group_url,
                        Ref base_url, Ref read_only) {
  if (!truthy(read_only)) {
    Object message =
        "Для Ручной интеграции (manual) группы '{group}' команды init и run недоступны.\n"
        "Используйте команду status для проверки результатов."_f({config.group()});
    raise(platform_error(scope, ExitCode::kRefused, message));
  }
  List targets;
  for (Object group : iterate(manual_groups)) {
    if (Object group_id = group_id_of(group); truthy(group_id)) {
      targets.append(
          scope["_build_manual_target"_s](config, client, group_id, group_url, base_url));
    }
  }
  log(scope).info(
      "Ручная группа '{group}' опознана. Ожидание появления сканирования."_f({config.group()}));
  return init_result("manual"_s, targets);
}

Object _build_manual_target(Scope scope, Config config, Client client, Ref group_id, Ref group_url,
                            Ref base_url) {
  // Holds the three values that depend on the lookup, so that success and failure return the same
  // type.
  struct Scan {
    Object repository_id, engagement_id, link;
  };
  const auto look_up = [&] {
    Object engagement = client.get_engagement_status(config, group_url);
    Object repository_id = repository_id_of(engagement);
    Object engagement_id = engagement_id_of(engagement);
    return Scan{repository_id, engagement_id, scope["_build_scan_link"_s](base_url, engagement_id)};
  };
  Scan scan = catch_platform_error(scope, look_up, [&](Ref error) {
    // A 404 is a scan that has not appeared yet; any other failure must not pass for one.
    if (!is_not_found(error)) {
      log(scope).warning(
          "Не удалось получить статус сканирования для ручной группы id={group_id}: {e}"_f(
              {group_id, error}));
    }
    // The failure is absorbed, so one group's error does not stop the loop over the others. The
    // target is still built: it keeps group_id and the commit as its name, while the repository,
    // engagement and link are None.
    return Scan{None, None, None};
  });
  return scope["_build_target"_s](InOrder{
      "group_id"_kw = group_id,
      "repository_id"_kw = scan.repository_id,
      "branch_id"_kw = None,
      "engagement_id"_kw = scan.engagement_id,
      "engagement_name"_kw = config.commit_sha(),
      "scan_link"_kw = scan.link,
  });
}

}  // namespace init
