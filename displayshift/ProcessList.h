#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace DisplayShift {

// Ids of the running processes whose executable's base name equals the given name,
// ignoring ASCII case, in ascending order.
[[nodiscard]] std::vector<pid_t> findProcessIdsByModuleName(const std::string& name);

// Base name of the process's executable; empty when it cannot be read (for example a
// process of another user).
[[nodiscard]] std::string moduleBaseName(pid_t pid);

// Compares with only the ASCII letters folded, as the "C" locale does.
[[nodiscard]] bool equalsIgnoreCase(std::string a, std::string b);

} // namespace DisplayShift
