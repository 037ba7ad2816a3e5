#pragma once

#include <QString>

// The maker's web site: caption and address of the "&About" menu's first entry, kept as settings
// ("Web/MakerSiteCaption", "Web/MakerSiteAddress") so they can change without a new build.
namespace MakerSite {

QString caption();
QString address();

} // namespace MakerSite
