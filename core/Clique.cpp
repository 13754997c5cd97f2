#include "core/Clique.h"

#include <algorithm>
#include <ranges>

#include "core/CliqueGrower.h"

bool Clique::addMaxClique(const std::vector<int>& clique) {
  lastClique = clique;
  if (clique.back() >= std::ssize(cliquesOfNode)) cliquesOfNode.resize(clique.back() + 1);
  if (partOfMaximalClique(clique)) return false;

  for (int node : clique) cliquesOfNode[node].push_back(static_cast<int>(keyOfCliqueSep.size()));
  keyOfCliqueSep.push_back(calculateKey(clique));
  maxCliquesSep.insert(maxCliquesSep.end(), clique.begin(), clique.end());
  starts.push_back(maxCliquesSep.size());
  return true;
}

int Clique::checkMaxCliques(std::vector<std::span<const int>>& maxClique,
                            std::span<const double> xVal_, double minViolation) const {
  const std::size_t before = maxClique.size();
  for (int index = 0; index < std::ssize(keyOfCliqueSep); ++index) {
    if (lpWeight(stored(index), xVal_) >= 1 + minViolation) maxClique.push_back(stored(index));
  }
  return static_cast<int>(maxClique.size() - before);
}

/// The product of the members other than 0, or 0 if that is too large. A subset's key divides the
/// key of the set, which rules out most pairs with one division.
unsigned Clique::calculateKey(const std::vector<int>& clique) {
  unsigned key = 1;
  for (int node : clique) {
    if (node == 0) continue;
    if (key >= MAX_KEY_SIZE / node) return 0;
    key *= node;
  }
  return key;
}

bool Clique::partOfMaximalClique(const std::vector<int>& clique) const {
  const unsigned key = calculateKey(clique);
  const auto containsClique = [&](int index) {
    const unsigned storedKey = keyOfCliqueSep[index];
    if (storedKey != 0 && (key == 0 || storedKey % key != 0)) return false;
    if (stored(index).size() < clique.size()) return false;
    int i = 0;
    return std::ranges::all_of(clique, [&](int node) { return isMemberOfClique(index, i, node); });
  };
  // Only the cliques of one member need a look, and the latest are the likeliest.
  const int rarest =
      std::ranges::min(clique, {}, [&](int node) { return cliquesOfNode[node].size(); });
  return std::any_of(cliquesOfNode[rarest].rbegin(), cliquesOfNode[rarest].rend(), containsClique);
}

/// Searches from position `i` on, and leaves `i` at the first member that is not smaller.
bool Clique::isMemberOfClique(int index, int& i, int node) const {
  const std::span<const int> members = stored(index);
  while (i < std::ssize(members) && members[i] < node) ++i;
  return i < std::ssize(members) && members[i] == node;
}

std::span<const int> Clique::stored(int index) const {
  return {maxCliquesSep.data() + starts[index], maxCliquesSep.data() + starts[index + 1]};
}
