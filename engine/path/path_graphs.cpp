/*
 * Keeps the current App's grid graphs, each paired with one search bound to it, and hands them out
 * by name, index or address. Adding a graph makes no scan; ScanAll scans them all in order and
 * counts the round. Lookups walk the list from the front and give nullptr on a miss.
 */
#include "engine/path/path_graphs.h"

namespace eng {

PathGraphs* PathGraphs::Find() {
  App* app = App::Current();
  return app ? app->GetSystem<PathGraphs>() : nullptr;
}

PathGraphs* PathGraphs::Get() {
  App* app = App::Current();
  if (!app) return nullptr;
  if (auto* p = app->GetSystem<PathGraphs>()) return p;
  return app->AddSystem(std::make_unique<PathGraphs>());
}

GridGraph& PathGraphs::AddGridGraph(GridGraphSettings settings) {
  // A known name keeps its Entry, so pointers to the graph and its search stay good.
  if (GridGraph* g = graph(settings.name)) {
    g->SetSettings(std::move(settings));
    return *g;
  }
  // Each Entry has its own heap block, so growing the vector never moves a graph that its search
  // points to.
  graphs_.push_back(std::make_unique<Entry>(std::move(settings)));
  return graphs_.back()->graph;
}

GridGraph* PathGraphs::graph(std::string_view name) {
  for (auto& e : graphs_)
    if (e->graph.name() == name) return &e->graph;
  return nullptr;
}

GridGraph* PathGraphs::graph(int index) {
  if (index < 0 || index >= count()) return nullptr;
  return &graphs_[static_cast<size_t>(index)]->graph;
}

GridGraph* PathGraphs::Resolve(std::string_view name) {
  return name.empty() ? graph(0) : graph(name);
}

std::vector<std::string> PathGraphs::names() const {
  std::vector<std::string> out;
  for (auto& e : graphs_) out.push_back(e->graph.name());
  return out;
}

void PathGraphs::ScanAll() {
  for (auto& e : graphs_) e->graph.Scan();
  ++scans_;
}

GridPathSearch* PathGraphs::SearchFor(const GridGraph& graph) {
  for (auto& e : graphs_)
    if (&e->graph == &graph) return &e->search;
  return nullptr;
}

}  // namespace eng
