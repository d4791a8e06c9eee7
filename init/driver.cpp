// The public operation: finds the checkout's groups and hands the call to one of four roads.
#include "functions.hpp"

namespace init {

// Validation comes first, so a bad configuration ends the call before the client is used. The
// later steps share one group_url and one base, worked out once here.
Object run_init(Scope scope, Config config, Client client, Ref read_only,
                Ref wait_for_platform_scan) {
  scope["_validate_required"_s](config);
  Object base = config.base_url();
  Object group_url = scope["_resolve_group_url"_s](config);

  Object existing = scope["_find_existing_groups"_s](config, client, group_url);
  if (!truthy(existing)) {
    return scope["_handle_missing_groups"_s](config, client, group_url, read_only);
  }

  auto [platform_groups, api_groups, manual_groups] =
      unpack<3>(scope["_split_groups_by_type"_s](existing));
  // The order of these tests is a priority: with one platform group and two API groups, only the
  // platform road runs and the API groups are ignored.
  if (truthy(platform_groups)) {
    return scope["_run_platform_path"_s](config, client, platform_groups, group_url, base,
                                         read_only, wait_for_platform_scan);
  }
  if (truthy(api_groups)) {
    return scope["_run_api_path"_s](config, client, api_groups, group_url, base, read_only);
  }
  if (truthy(manual_groups)) {
    return scope["_run_manual_path"_s](config, client, manual_groups, group_url, base, read_only);
  }
  // Reached when groups were found but none is of the three known types.
  raise(platform_error(scope, ExitCode::kRefused,
                       "Группа '{group}' не найдена или не поддерживается."_f({config.group()})));
}

}  // namespace init
