#include "checker/RowVerifier.h"

#include <algorithm>
#include <string>
#include <utility>

#include "checker/Rejection.h"
#include "checker/Search.h"

namespace checker {
namespace {

constexpr std::size_t MAX_PROVED_BYTES = 32 << 20;

// A generous guess at what the hash table and the allocator add to the terms of a row.
constexpr std::size_t BYTES_PER_ENTRY = 128;

/// An equivalent row whose vertices are strictly ascending and whose coefficients are positive.
/// The other vertices can go, because a stable set stays stable, and no lighter, without them.
Row normalise(Row row) {
  std::ranges::sort(row.terms, {}, &Term::vertex);
  for (std::size_t i = 1; i < row.terms.size(); ++i) {
    Term &previous = row.terms[i - 1], &term = row.terms[i];
    if (previous.vertex == term.vertex) term.coefficient += std::exchange(previous.coefficient, 0);
  }
  std::erase_if(row.terms, [](const Term& term) { return term.coefficient <= 0; });
  return row;
}

}  // namespace

std::optional<StableSet> RowVerifier::findViolator(const Row& row) {
  if (holdsAsClique(row)) return std::nullopt;
  Row normalised = normalise(row);
  if (proved_.contains(normalised)) return std::nullopt;
  std::optional<StableSet> violator = search(normalised);
  if (!violator) remember(std::move(normalised));
  return violator;
}

/// A stable set has one vertex of a clique, or none.
bool RowVerifier::holdsAsClique(const Row& row) const {
  Weight heaviest = 0;
  for (const Term& term : row.terms) heaviest = std::max(heaviest, term.coefficient);
  return heaviest <= row.rhs && graph_.isClique(row.terms);
}

std::optional<StableSet> RowVerifier::search(const Row& normalised) const {
  if (std::ssize(normalised.terms) > MAX_SEARCH_SIZE) {
    throw Rejection("a row over more than " + std::to_string(MAX_SEARCH_SIZE) +
                    " vertices is too large to be proved");
  }
  auto violator = findStableSetAbove(graph_.induce(normalised.terms), normalised.rhs);
  if (violator) {
    for (int& vertex : violator->vertices) vertex = normalised.terms[vertex].vertex;
    std::ranges::sort(violator->vertices);
  }
  return violator;
}

/// Repeats come close together, so starting afresh when the memory is full loses little.
void RowVerifier::remember(Row normalised) {
  if (provedBytes_ > MAX_PROVED_BYTES) {
    proved_.clear();
    provedBytes_ = 0;
  }
  provedBytes_ += BYTES_PER_ENTRY + normalised.terms.capacity() * sizeof(Term);
  proved_.insert(std::move(normalised));
}

std::size_t RowVerifier::RowHash::operator()(const Row& row) const {
  constexpr std::size_t MULTIPLIER = 1'000'003;
  std::size_t hash = row.rhs;
  for (const Term& term : row.terms) {
    hash = (hash * MULTIPLIER + term.vertex) * MULTIPLIER + term.coefficient;
  }
  return hash;
}

}  // namespace checker
