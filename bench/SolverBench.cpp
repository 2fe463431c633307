// The layout solver on a page of the size of the feature page: 15 views of 4 variables each (left,
// top, width, height), 70 constraints, solved from an empty solver. Goal: well under 50 µs.

#include <benchmark/benchmark.h>

#include <vector>

#include "layout/Solver.h"

namespace {

using layout::Constraint;
using layout::Variable;

struct Page {
  std::vector<Variable> left, top, width, height;
  std::vector<Constraint> constraints;
};

// View 0 is the screen; each other view hangs below the one before it, inset from it, as nested
// containers and rows do. Heights are what the views' content asks for (hugging 250), seven of
// them overridden by required ones, and three widths ask for 100 at 750 against required ones.
Page makePage() {
  constexpr int views = 15;
  Page page;
  for (int i = 0; i < views; ++i) {
    page.left.emplace_back();
    page.top.emplace_back();
    page.width.emplace_back();
    page.height.emplace_back();
  }
  auto& c = page.constraints;
  c.push_back(page.left[0] == 0);
  c.push_back(page.top[0] == 0);
  c.push_back(page.width[0] == 375);
  c.push_back(page.height[0] == 667);
  for (int i = 1; i < views; ++i) {
    c.push_back(page.left[i] == page.left[i - 1] + 16);
    c.push_back(page.top[i] == page.top[i - 1] + 8);
    c.push_back(page.width[i] == page.width[i - 1] - 16);
    c.push_back(Constraint(page.height[i] == 31, 250));
    if (i % 2 == 0) c.push_back(page.height[i] == page.height[i - 1] - 20);
  }
  for (int i : {3, 7, 11}) c.push_back(Constraint(page.width[i] == 100, 750));
  return page;
}

void BM_Solver_Chain(benchmark::State& state) {
  const Page page = makePage();
  for (auto _ : state) {
    layout::Solver solver;
    for (const Constraint& constraint : page.constraints) solver.addConstraint(constraint);
    benchmark::DoNotOptimize(solver.value(page.height.back()));
  }
  state.counters["constraints"] = static_cast<double>(page.constraints.size());
}
BENCHMARK(BM_Solver_Chain);

}  // namespace
