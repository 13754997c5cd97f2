#pragma once

#include <string>
#include <vector>

/// A list that is filled entry by entry.
template <class T>
using ABA_BUFFER = std::vector<T>;

/// A list whose length is known beforehand.
template <class T>
using ABA_ARRAY = std::vector<T>;

using ABA_STRING = std::string;
