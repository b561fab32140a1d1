#pragma once
// Escaping of fields in the notification database (one record per line, fields separated by
// tabs).
#include <string>
#include <vector>

namespace kernel::notification {

// Tabs, newlines and backslashes inside a field become \t, \n and \\.
std::string EscapeField(const std::string& field);
std::string UnescapeField(const std::string& field);
std::vector<std::string> SplitFields(const std::string& line);

}  // namespace kernel::notification
