#pragma once
// The property readers of the engine's widget bases, for game components derived from them: a
// game list registers its own type and reads the engine's part first.
//   registry.Register<MyList>("MyList", [](MyList& l, eng::PropertyReader& r) {
//     eng::ReadRecyclingList(l, r);
//     r.Read("rowHeight", l.rowHeight);
//   });
namespace eng {

class PropertyReader;
class RecyclingList;
class ScrollRect;
class Selectable;

// targetGraphic (path; default: the object's own graphic), interactable, transition, colors.
void ReadSelectable(Selectable& s, PropertyReader& r);
// content and viewport (paths), horizontal, vertical, movementType, elasticity, inertia,
// decelerationRate, scrollSensitivity.
void ReadScrollRect(ScrollRect& s, PropertyReader& r);
// The scroll rect's properties and spacing, paddingTop, paddingBottom, preloadMargin,
// twinPassSizes.
void ReadRecyclingList(RecyclingList& list, PropertyReader& r);

}  // namespace eng
