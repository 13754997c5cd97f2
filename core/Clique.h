#pragma once

#include <span>
#include <vector>

/// The memory of the exact clique enumeration: the maximal cliques found so far, and where to go
/// on. Cliques are ascending lists of current indices.
class Clique {
 public:
  /// Stores the clique, which is not empty, and returns true, unless a stored clique contains it.
  bool addMaxClique(const std::vector<int>& clique);

  /// The clique last handed to addMaxClique(), stored or not. Empty before the first.
  const std::vector<int>& getLastMaxClique() const { return lastClique; }

  bool allMaximalCliquesFound() const { return allCliquesFound; }
  void setAllCliquesFound() { allCliquesFound = true; }

  /// Appends the stored cliques whose LP weight is at least 1 + `minViolation`, and returns how
  /// many. They are views that last until the next addMaxClique().
  int checkMaxCliques(std::vector<std::span<const int>>& maxClique, std::span<const double> xVal_,
                      double minViolation) const;

 private:
  static constexpr unsigned MAX_KEY_SIZE = 40000000;

  static unsigned calculateKey(const std::vector<int>& clique);
  bool partOfMaximalClique(const std::vector<int>& clique) const;
  bool isMemberOfClique(int index, int& i, int node) const;
  std::span<const int> stored(int index) const;

  std::vector<int> maxCliquesSep;         // all members, clique after clique
  std::vector<std::size_t> starts = {0};  // of each clique, and the end
  std::vector<unsigned> keyOfCliqueSep;
  std::vector<std::vector<int>> cliquesOfNode;
  std::vector<int> lastClique;
  bool allCliquesFound = false;
};
