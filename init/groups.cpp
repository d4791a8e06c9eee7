// The search for the checkout's groups, and their sorting by integration type.
#include "functions.hpp"

namespace init {
namespace {

// Whole path segments only: the group at /team must not claim a repository of /team-b.
bool lies_under(Ref group_url, Ref group) {
  if (!truthy(web_url_of(group))) {
    return false;
  }
  Object web_url = rstrip(web_url_of(group), "/"_s);
  return !truthy(web_url) || equal(group_url, web_url) ||
         starts_with(group_url, "{web_url}/"_f({web_url}));
}

List of_type(Ref groups, Ref type) {
  return filter(groups, [&](Ref group) { return has_type(group, type); });
}

}  // namespace

Object _find_existing_groups(Scope scope, Config config, Client client, Ref group_url) {
  log(scope).info("Поиск группы репозитория '{group}'..."_f({config.group()}));
  Object existing = client.find_groups(config, group_url);
  return scope["_filter_existing_groups"_s](existing, group_url, config.integration_type_filter());
}

Object _filter_existing_groups(Scope, Ref existing, Ref group_url, Ref integration_type_filter) {
  Object groups = existing;
  if (truthy(integration_type_filter)) {
    groups = of_type(groups, integration_type_filter);
  }
  if (truthy(group_url)) {
    groups = filter(groups, [&](Ref group) {
      return lies_under(group_url, group) || has_type(group, "manual"_s);
    });
  }
  return groups;
}

Object _split_groups_by_type(Scope, Ref existing) {
  return tuple(
      {of_type(existing, "platform"_s), of_type(existing, "api"_s), of_type(existing, "manual"_s)});
}

}  // namespace init
