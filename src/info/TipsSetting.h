#pragma once

// "Show Tips at Startup" in section "Options" of the user's settings: 1 lets the tip window
// open, 0 keeps it closed.
namespace TipsSetting {

// The stored whole number, 1 when missing. A value that is not a whole number counts as 1 and
// is rewritten "1".
int showTipsAtStartup();
// Stores `value` as decimal text.
void storeShowTipsAtStartup(int value);

} // namespace TipsSetting
