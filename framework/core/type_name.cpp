#include "framework/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

namespace Zephlark::Orlimo {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool Opens(char c) { return c == '<' || c == '(' || c == '['; }
bool Closes(char c) { return c == '>' || c == ')' || c == ']'; }

// The part after the last "::" that is not inside brackets.
std::string_view LastComponent(std::string_view name) {
  int depth = 0;
  size_t cut = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (Opens(c)) ++depth;
    if (Closes(c)) --depth;
    if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      cut = i + 2;
      ++i;
    }
  }
  return name.substr(cut);
}

}  // namespace

std::string FormatTypeName(std::string_view demangledName) {
  std::string_view name = LastComponent(Trim(demangledName));
  size_t open = name.find('<');
  if (open == std::string_view::npos) return std::string(name);

  // Find the bracket that closes the argument list and split the arguments at top-level commas.
  std::vector<std::string_view> args;
  int depth = 0;
  size_t argStart = open + 1;
  size_t close = name.size();
  for (size_t i = open; i < name.size(); ++i) {
    char c = name[i];
    if (Opens(c)) {
      ++depth;
    } else if (Closes(c)) {
      if (--depth == 0) {
        args.push_back(name.substr(argStart, i - argStart));
        close = i;
        break;
      }
    } else if (c == ',' && depth == 1) {
      args.push_back(name.substr(argStart, i - argStart));
      argStart = i + 1;
    }
  }
  std::string out(name.substr(0, open));
  out += '<';
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) out += ", ";
    out += FormatTypeName(args[i]);
  }
  out += '>';
  // A pointer or reference mark after the arguments stays (a nested name was cut above).
  if (close + 1 < name.size()) out += Trim(name.substr(close + 1));
  return out;
}

std::string FormatTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = FormatTypeName(status == 0 && demangled ? std::string_view(demangled) : std::string_view(type.name()));
  std::free(demangled);
  return result;
}

}  // namespace Zephlark::Orlimo
