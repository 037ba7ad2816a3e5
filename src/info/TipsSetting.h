#pragma once

// "Show Tips at Startup" in section "Options" of the user's settings: 1 lets the tip window
// open, 0 keeps it closed.
namespace TipsSetting {

// The stored whole number, 1 when missing or not a whole number. The tip window's check box then
// stores "1" as it is ticked.
int showTipsAtStartup();
// Stores `value` as decimal text.
void storeShowTipsAtStartup(int value);

} // namespace TipsSetting
