#pragma once
// What the telescope tells about its current object, shown in the panel's object group.

namespace vantiro {

class TLX200Form;

// "#:LI#" cut into name, rating, type, magnitude and size (or the remark for coordinates, a
// user-defined object and a failed search), then "#:Gr#" and "#:Gd#" into the object's position.
// False when a write failed (its box has been shown); the fields not reached keep their texts.
bool ObjektinfoLesen(TLX200Form& panel);

} // namespace vantiro
