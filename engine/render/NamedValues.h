#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Looks a content word up in a fixed table of (word, value) pairs.
template <class T, size_t N>
bool FindNamed(const std::pair<const char*, T> (&table)[N], const std::string& name, T& out) {
    for (auto& [word, value] : table) {
        if (name == word) {
            out = value;
            return true;
        }
    }
    return false;
}

// The words of a table, in order (the values a content field may take).
template <class T, size_t N>
std::vector<std::string> NamesOf(const std::pair<const char*, T> (&table)[N]) {
    std::vector<std::string> out;
    for (auto& entry : table) out.push_back(entry.first);
    return out;
}
