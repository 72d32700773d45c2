#pragma once
#include <cstddef>
#include <string>
#include <utility>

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
