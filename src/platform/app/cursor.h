#pragma once
// The mouse cursor's display count, as the system keeps it: shown while the count is 0 or
// more. Each call moves the count by one and answers the new count.
namespace plat {

int ShowCursor(bool show);
int CursorDisplayCount();

}  // namespace plat
