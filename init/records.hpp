// The records that the platform sends, and the result that the module returns.
#pragma once

#include "py/py.hpp"

namespace init {

using namespace py;

// ---- Any record

inline Object id_of(Ref record, const auto&... fallback) {
  return get(record, "id"_s, fallback...);
}
inline Object name_of(Ref record) { return get(record, "name"_s); }
inline Object repository_id_of(Ref record) { return get(record, "repository_id"_s); }

// An id as a string; None for a false one, which counts as no id.
inline Object id_string(Ref id) { return truthy(id) ? str(id) : Object(); }

// The platform may send null for the type.
inline bool has_type(Ref record, Ref type) {
  return equal_ignoring_case(either(get(record, "integration_type"_s, ""_s), ""_s), type);
}

// ---- A group

// "" for a group without an id.
inline Object group_id_of(Ref group) { return str(either(id_of(group), ""_s)); }

inline Object web_url_of(Ref group) { return get(group, "web_url"_s); }
inline Object repositories_of(Ref group) { return get(group, "repositories"_s); }

inline Object direct_repository_id_of(Ref group) {
  return either(repository_id_of(group), [&] { return get(group, "repo_id"_s); });
}

// ---- A repository and its branches

inline Object nested_repository_id_of(Ref repository) {
  return either(id_of(repository), [&] { return repository_id_of(repository); });
}

// The platform may send null for the list.
inline Object branches_of(Ref repo_details) {
  List no_branches;
  return either(get(repo_details, "branches"_s, no_branches), no_branches);
}

inline bool is_archived(Ref branch_entry) { return truthy(get(branch_entry, "is_deleted"_s)); }

// ---- An engagement

inline Object engagement_id_of(Ref engagement) {
  return either(id_of(engagement), [&] { return get(engagement, "engagement_id"_s); });
}

// ---- The result

inline Object init_result(Ref integration_type, Ref targets) {
  return dict({{"integration_type"_s, integration_type}, {"targets"_s, targets}});
}

}  // namespace init
