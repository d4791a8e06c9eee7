// The builders that all roads share: targets, scan links and URLs made from the source URL.
#include "functions.hpp"

namespace init {

Object _build_target(Scope, Ref group_id, Ref repository_id, Ref branch_id, Ref engagement_id,
                     Ref engagement_name, Ref scan_link) {
  return dict({
      {"group_id"_s, group_id},
      {"repository_id"_s, repository_id},
      {"branch_id"_s, branch_id},
      {"engagement_id"_s, engagement_id},
      {"engagement_name"_s, engagement_name},
      {"scan_link"_s, scan_link},
  });
}

Object _build_scan_link(Scope, Ref base_url, Ref engagement_id) {
  if (!truthy(engagement_id)) {
    return None;
  }
  return "{base_url}/scan/{engagement_id}/statistic"_f({base_url, engagement_id});
}

Object _build_read_only_platform_target(Scope scope, Config config, Ref group_id, Ref repository_id,
                                        Ref branch_id) {
  return scope["_build_target"_s](InOrder{
      "group_id"_kw = group_id,
      "repository_id"_kw = repository_id,
      "branch_id"_kw = branch_id,
      "engagement_id"_kw = None,
      "engagement_name"_kw = config.commit_sha(),
      "scan_link"_kw = None,
  });
}

Object _resolve_group_url(Scope scope, Config config) {
  auto [group_url, repo_url] = split_source_url(scope, config);
  return truthy(group_url) ? group_url : scope["_build_web_url"_s](config);
}

Object _build_web_url(Scope, Config config, Ref suffix) {
  if (!truthy(config.source_url())) {
    return None;
  }
  Object base = config.source_url();
  return truthy(suffix) ? "{base}{suffix}"_f({rstrip(base, "/"_s), suffix}) : base;
}

}  // namespace init
