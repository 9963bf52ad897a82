#pragma once
// Building a bought house at the build cursor.

// Places the bought house at the build cursor.
void BuildHouse();
