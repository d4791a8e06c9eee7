// The agent around the module: its configuration, its client, its logger and its error.
#pragma once

#include "py/py.hpp"

#include <cstdint>

namespace init {

using namespace py;

// Every attribute is read afresh at each use.
struct Config : Ref {
  // The configured group name is a search key, the name given to a created group and the label in
  // messages.
  Object group() const { return attr("group"_s); }
  Object repo() const { return attr("repo"_s); }
  Object branch() const { return attr("branch"_s); }
  Object commit_sha() const { return attr("commit_sha"_s); }
  Object commit_message() const { return attr("commit_message"_s); }
  Object source_url() const { return attr("source_url"_s); }
  // A falsy filter means no restriction: _filter_existing_groups skips its type step, and
  // _handle_missing_groups is free to create a group.
  Object integration_type_filter() const { return attr("integration_type_filter"_s); }

  // The start of every link into the platform's web interface.
  Object base_url() const { return rstrip(attr("platform_url"_s), "/"_s); }
};

// Wraps the Python client that the caller passes in. The methods forward to it and catch nothing,
// so a PlatformError goes straight to the caller, which must use catch_platform_error if it wants
// to translate the failure.
class Client : public Ref {
 public:
  // The commit hash travels as engagement_name, the name create_target gives a new engagement, so
  // search and creation agree on the key.
  Object find_groups(Config config, Ref group_url) const {
    return search(InOrder{"name"_kw = config.group(), "web_url"_kw = group_url,
                          "repo_name"_kw = config.repo(), "branch_name"_kw = config.branch(),
                          "engagement_name"_kw = config.commit_sha(),
                          "integration_type"_kw = config.integration_type_filter()});
  }

  // Uses the same Python find_groups, but fixes the type to platform, ignores the configured
  // filter and leaves the commit out.
  Object find_platform_groups_with_targets(Config config, Ref group_url) const {
    return search(InOrder{"name"_kw = config.group(), "web_url"_kw = group_url,
                          "repo_name"_kw = config.repo(), "branch_name"_kw = config.branch(),
                          "integration_type"_kw = "platform"_s, "include_target_params"_kw = True});
  }

  Object get_repository_details(Ref repo_id) const {
    return call_method("get_repository_details"_s, repo_id);
  }

  Object get_engagement_status(Config config, Ref group_url) const {
    return ask_for_engagement("get_engagement_status"_s, config, group_url);
  }

  // Sends the same keywords as get_engagement_status; the two differ only in the Python method
  // they name.
  Object wait_for_engagement(Config config, Ref group_url) const {
    return ask_for_engagement("wait_for_engagement"_s, config, group_url);
  }

  Object create_or_get_group(Ref name, Ref url) const {
    return call_method("create_or_get_group"_s, name, url);
  }

  Object create_or_get_repository(Ref name, Ref group_id, Ref url) const {
    return call_method("create_or_get_repository"_s, name, group_id, url);
  }

  Object create_or_get_branch(Ref name, Ref repo_id, Ref url) const {
    return call_method("create_or_get_branch"_s, name, repo_id, url);
  }

  Object create_or_get_engagement(Ref name, Ref branch_id, Ref description) const {
    return call_method("create_or_get_engagement"_s, name, branch_id,
                       "description"_kw = description);
  }

 private:
  // The callers build the keywords in the braces of InOrder because a braced list is evaluated
  // left to right, which ordinary call arguments do not promise.
  Object search(const auto& keywords) const { return call_method("find_groups"_s, keywords); }

  Object ask_for_engagement(Ref method, Config config, Ref group_url) const {
    return call_method(
        method, InOrder{"commit_sha"_kw = config.commit_sha(), "branch_name"_kw = config.branch(),
                        "repository_name"_kw = config.repo(), "group_name"_kw = config.group(),
                        "group_url"_kw = group_url});
  }
};

struct Logger : Object {
  // The values go to the logger apart from the pattern, so the pattern takes %s marks, unlike the
  // {name} patterns that the other levels receive already filled in.
  void debug(Ref pattern, const auto&... values) const {
    call_method("debug"_s, pattern, values...);
  }
  void info(Ref line) const { call_method("info"_s, line); }
  void warning(Ref line) const { call_method("warning"_s, line); }
  void error(Ref line) const { call_method("error"_s, line); }
};

// Looks the logger up at each call, so a logger replaced in the module is used from then on.
inline Logger log(Scope scope) { return {scope["logger"_s]}; }

// The group's URL and the repository's; either may be false.
inline std::array<Object, 2> split_source_url(Scope scope, Config config) {
  return unpack<2>(scope["_split_source_url"_s](config.source_url()));
}

inline bool is_commit_id(Scope scope, Ref text) {
  return truthy(scope["_COMMIT_ID_RE"_s].call_method("match"_s, text));
}

// The value becomes the exit_code of a PlatformError, so renumbering an entry changes what callers
// of the module see.
enum class ExitCode : std::uint8_t {
  kRefused = 1,   // something is missing, not connected, or not for this call to use
  kNoTarget = 5,  // the platform's answers leave nothing to initialise
};

// Only builds the error. The caller must pass it to raise, or to raise_from when another error
// caused it.
inline Object platform_error(Scope scope, ExitCode code, Ref message) {
  return scope["PlatformError"_s](message, "exit_code"_kw = integer(static_cast<int>(code)));
}

// try: return body()
// except PlatformError as error: return handler(error)
auto catch_platform_error(Scope scope, auto body, auto handler) {
  // The class is handed over as a lambda, which leaves the moment of its lookup to try_except, as
  // Python does with an except clause.
  return try_except(body, [&] { return scope["PlatformError"_s]; }, handler);
}

// A status of None is simply unequal to 404, so an error without an HTTP answer counts as some
// other failure.
inline bool is_not_found(Ref error) {
  constexpr int kHttpNotFound = 404;
  const Object status = error.attr("http_status"_s);
  return equal(status, integer(kHttpNotFound));
}

}  // namespace init
