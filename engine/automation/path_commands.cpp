// The driver's look at path finding: the graphs with their scan state, and a scanned grid as a
// picture.
#include <string>

#include "engine/automation/command_args.h"
#include "engine/automation/driver.h"
#include "engine/path/grid_graph.h"
#include "engine/path/grid_graph_picture.h"
#include "engine/path/path_graphs.h"
#include "engine/render/png_write.h"

namespace eng {

namespace {

// For example "ground 40x30 900 walkable version 2", used both in the list of graphs and after a
// picture is written.
std::string Describe(const GridGraph& g) {
  return g.name() + " " + std::to_string(g.width()) + "x" + std::to_string(g.height()) + " " +
         std::to_string(g.walkableCount()) + " walkable version " + std::to_string(g.version());
}

}  // namespace

// The handler reads the graph name from a[1], the file from a[2] and the scale from a[3]. With no
// graph name it lists the graphs, and having none is not a failure there. Each failing check sets
// `failed` and returns its reason as the reply.
void AutomationDriver::RegisterPathCommands() {
  Register("pathgrid", "pathgrid | pathgrid <graph> <file.png> [pixels per node]",
           [](const Args& a, bool& failed) -> std::string {
             PathGraphs* graphs = PathGraphs::Find();
             if (a.size() < 2) {
               std::string out;
               if (graphs)
                 for (int i = 0; i < graphs->count(); ++i)
                   out += (i ? "; " : "") + Describe(*graphs->graph(i));
               return out.empty() ? "no graphs" : out;
             }
             // A missing PathGraphs and an unknown name both end in the same "no graph named"
             // reply.
             GridGraph* g = graphs ? graphs->graph(a[1]) : nullptr;
             if (!g) {
               failed = true;
               return "no graph named " + a[1];
             }
             if (a.size() < 3) {
               failed = true;
               return "expected a file name";
             }
             // The scale is parsed as a float and cut to a whole number when drawing, so 4.7 draws
             // 4 pixels per node.
             float k = 4;
             if (a.size() > 3 && (!automation::ParseFloat(a[3], &k) || k < 1 || k > 64)) {
               failed = true;
               return "pixels per node: expected 1 to 64";
             }
             // A graph without nodes is turned away before the output path is resolved, so no file
             // is written for it.
             if (g->nodeCount() == 0) {
               failed = true;
               return "graph " + a[1] + " has no nodes";
             }
             std::string path = ResolveOutputPath(a[2]);
             if (!WritePngFile(DrawGridGraph(*g, static_cast<int>(k)), path)) {
               failed = true;
               return "cannot write " + path;
             }
             return path + " " + Describe(*g);
           });
}

}  // namespace eng
