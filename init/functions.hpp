// The module's functions, for module.cpp to define. They never call one another directly, only by
// name through the scope, so that replacing one in the module takes effect.
#pragma once

#include "agent.hpp"
#include "records.hpp"

namespace init {

// config_check.cpp
Object _validate_required(Scope scope, Config config);

// groups.cpp
Object _find_existing_groups(Scope scope, Config config, Client client, Ref group_url);
// Applies two filters in turn, and a falsy type or URL switches its own one off. The URL step
// keeps manual groups wherever they lie, but a type filter of "api" has already removed them by
// then.
Object _filter_existing_groups(Scope scope, Ref existing, Ref group_url,
                               Ref integration_type_filter);
// Returns platform, api and manual lists in that order, which run_init relies on when it unpacks
// them. A group of another type lands in none of them.
Object _split_groups_by_type(Scope scope, Ref existing);

// targets.cpp
Object _build_target(Scope scope, Ref group_id, Ref repository_id, Ref branch_id, Ref engagement_id,
                     Ref engagement_name, Ref scan_link);
// Callers pass the engagement id on without testing it, so None has to be accepted. The result
// becomes the target's scan_link.
Object _build_scan_link(Scope scope, Ref base_url, Ref engagement_id);
// Serves read-only calls that do not wait. Either id may be None when validation could not find
// the repository.
Object _build_read_only_platform_target(Scope scope, Config config, Ref group_id, Ref repository_id,
                                        Ref branch_id);
// Its result is the group_url handed to every later step. When it is None, the URL filter is
// skipped.
Object _resolve_group_url(Scope scope, Config config);
// fallback_repo_url calls this without a suffix, so the default in module.cpp must stay.
Object _build_web_url(Scope scope, Config config, Ref suffix);

// api_path.cpp
Object _init_api_target(Scope scope, Config config, Client client, Ref group_id, Ref group_web_url,
                        Ref read_only);
Object _handle_missing_groups(Scope scope, Config config, Client client, Ref group_url,
                              Ref read_only);
Object _run_api_path(Scope scope, Config config, Client client, Ref api_groups, Ref group_url,
                     Ref base_url, Ref read_only);

// platform_check.cpp
Object _validate_platform_target(Scope scope, Config config, Client client, Ref group,
                                 Ref group_url);
Object _extract_platform_repository_id(Scope scope, Ref group, Ref repo_name);
// Returns the error instead of raising it; search_again does the raising.
Object _platform_target_not_found_error(Scope scope, Config config);
Object _check_platform_integration(Scope scope, Config config, Client client, Ref group_id,
                                   Ref repo_id);

// platform_path.cpp
Object _run_platform_path(Scope scope, Config config, Client client, Ref platform_groups,
                          Ref group_url, Ref base_url, Ref read_only, Ref wait_for_platform_scan);
Object _discover_platform_target(Scope scope, Config config, Client client, Ref group_id,
                                 Ref candidate_repo_id, Ref candidate_branch_id, Ref group_url,
                                 Ref base_url);

// manual_path.cpp
Object _run_manual_path(Scope scope, Config config, Client client, Ref manual_groups, Ref group_url,
                        Ref base_url, Ref read_only);
Object _build_manual_target(Scope scope, Config config, Client client, Ref group_id, Ref group_url,
                            Ref base_url);

// driver.cpp
Object run_init(Scope scope, Config config, Client client, Ref read_only,
                Ref wait_for_platform_scan);

}  // namespace init
