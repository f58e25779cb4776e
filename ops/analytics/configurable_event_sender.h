#pragma once
// Sends ConfigurableEvent from a flat list read as (name, value) pairs:
//
//   SendConfigurableEvent("shop_opened", {std::string("gold"), 120, std::string("tab"), std::string("sacks")});
//
// A pair whose name is not a text, whose value is empty, or that lacks its value (an odd last item)
// is skipped with the line "ConfigurableEvent: Invalid argument pair." on the standard output; the
// event still goes out, with no sender, carrying the valid pairs. Nothing in the game calls it.

#include <any>
#include <string>
#include <vector>

namespace Zephlark::Verdalis {

void SendConfigurableEvent(std::string title, const std::vector<std::any>& parameterDefinitions);

}  // namespace Zephlark::Verdalis
