#pragma once

// The settings of our line against the market.
namespace LineSettings {

// The edge, in points, from which we pick a side against the spread: the setting
// Lines/PickThreshold, 3 when unset or not a positive number.
double pickThreshold();

} // namespace LineSettings
