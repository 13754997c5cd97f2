/*
 * Builds small graphs, writes them in the solver's input format, and computes reference answers by
 * direct means. Larger shapes are put together from simpler ones: a cycle is a closed path, a
 * complete graph is a random one of density 1, and a sum places two graphs side by side. The exact
 * optimum comes from branching over bit masks, against which other results can be held. The end
 * supplies numerically hard weights and the tolerance that goes with them.
 */
#include "tests/support/TestGraph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <set>
#include <sstream>
#include <unordered_map>

TestGraph TestGraph::path(int n) {
  TestGraph graph{n};
  for (int v = 1; v < n; ++v) graph.edges.emplace_back(v - 1, v);
  return graph;
}

TestGraph TestGraph::cycle(int n) {
  TestGraph graph = path(n);
  // Needs n >= 3: for 2 this would repeat the edge, and for 1 it would make a loop.
  graph.edges.emplace_back(n - 1, 0);
  return graph;
}

TestGraph TestGraph::complete(int n) {
  std::mt19937 unused;
  return random(n, 1, unused);
}

TestGraph TestGraph::random(int n, double density, std::mt19937& generator) {
  TestGraph graph{n};
  for (int u = 0; u < n; ++u) {
    for (int v = 0; v < u; ++v) {
      // The threshold is a double, so max() + 1.0 cannot overflow. With density 1 it lies above
      // every draw, which takes all pairs whatever the generator yields, and with density 0 no
      // draw lies below it.
      if (generator() < density * (generator.max() + 1.0)) graph.edges.emplace_back(u, v);
    }
  }
  return graph;
}

TestGraph TestGraph::withWeights(std::vector<double> newWeights) const {
  return {n, edges, std::move(newWeights)};
}

TestGraph TestGraph::operator+(const TestGraph& other) const {
  TestGraph both{n + other.n, edges};
  // The second graph's vertices move up by n: in cycle(5) + path(2), the edge 0-1 becomes 5-6.
  for (const auto& [u, v] : other.edges) both.edges.emplace_back(u + n, v + n);
  return both;
}

bool TestGraph::isStable(const std::vector<int>& nodes) const {
  const std::set<int> members(nodes.begin(), nodes.end());
  // A repeated vertex makes the set smaller than the list, and such a list does not count as
  // stable.
  return members.size() == nodes.size() && std::ranges::none_of(edges, [&](const auto& edge) {
           return members.contains(edge.first) && members.contains(edge.second);
         });
}

long double TestGraph::weightOf(const std::vector<int>& nodes) const {
  long double sum = 0;
  for (int node : nodes) sum += weights.empty() ? 1 : weights.at(node);
  return sum;
}

// Each mask holds the vertices still open, one bit per vertex, and its best weight is stored so
// that it is computed once. Since a vertex may be left out, negative weights do no harm and the
// result is at least 0.
long double TestGraph::optimum() const {
  using Mask = std::uint64_t;
  std::vector<Mask> neighbours(n);
  for (const auto& [u, v] : edges) {
    neighbours[u] |= Mask{1} << v;
    neighbours[v] |= Mask{1} << u;
  }
  // The entry for the empty mask ends the recursion, so countr_zero() below has a bit to find.
  std::unordered_map<Mask, long double> known = {{0, 0}};
  const std::function<long double(Mask)> best = [&](Mask open) {
    if (const auto entry = known.find(open); entry != known.end()) return entry->second;
    const int v = std::countr_zero(open);
    // Clears the lowest set bit, which is v: 0110 becomes 0100.
    const Mask rest = open & (open - 1);
    // Either v stays out, or it is taken and its neighbours are closed along with it.
    return known[open] = std::max(best(rest), weightOf({v}) + best(rest & ~neighbours[v]));
  };
  // Sets the lowest n bits, for n = 5 the mask 11111. Zero is handled apart because a shift by 64
  // is undefined.
  return best(n == 0 ? 0 : ~Mask{0} >> (64 - n));
}

std::string TestGraph::instanceText() const {
  std::ostringstream text;
  text << "NNODES : " << n << "\nNEDGES : " << edges.size()
       << "\nWEIGHTS : " << (weights.empty() ? "NO" : "weights") << "\nEDGE_SECTION\n";
  for (const auto& [u, v] : edges) text << u << " " << v << "\n";
  return text.str();
}

std::string TestGraph::weightText() const {
  std::ostringstream text;
  // 17 significant digits are enough to read back exactly the same double.
  text << "WEIGHTS_SECTION\n" << std::setprecision(17);
  for (double weight : weights) text << weight << "\n";
  return text.str();
}

std::vector<double> awkwardWeights(int n, std::mt19937& generator) {
  const auto whole = [&](int low, int high) { return 1.0 * uniform(low, high, generator); };
  const auto real = [&] { return std::uniform_real_distribution()(generator); };
  // Drawn once per call, so the kinds that use it give weights of one common magnitude.
  const double scale = std::pow(10.0, whole(-14, 25));
  const std::vector<std::function<double()>> kinds = {
      [&] { return whole(1, 3); },
      [&] { return whole(1, 100); },
      [&] { return whole(-5, 10); },
      [&] { return whole(-2, 0); },
      [&] { return real(); },
      [&] { return (1 + real()) * scale; },
      [&] { return (real() - 0.3) * scale; },
      [&] { return std::pow(10.0, whole(-14, 24)) * (1 + real()); },
      [&] { return 1 + whole(0, 9) * 1e-8; },
      [&] { return std::ldexp(1, 36) + whole(0, 9); },
      [&] { return std::ldexp(1, 39) + whole(0, 2); },
      [&] { return whole(0, 1) * std::ldexp(1, 36) + whole(-3, 9); },
      [&] { return real() < 0.2 ? -1e25 : whole(-1, 9); },
  };
  std::vector<double> weights(n);
  // The kind is chosen once and then called for each weight, so kinds do not mix within a graph.
  std::ranges::generate(weights, kinds[uniform(0, kinds.size() - 1, generator)]);
  return weights;
}

long double promisedPrecision(const std::vector<double>& weights, long double optimum) {
  const bool whole = std::ranges::all_of(weights, [](double w) { return w == std::floor(w); });
  // Fractional weights with an optimum of 5 may be off by 5e-9, and whole weights with an optimum
  // of 2e13 by 20000.
  return whole && std::abs(optimum) < 1e13 ? 0 : 1e-9 * std::abs(optimum);
}
