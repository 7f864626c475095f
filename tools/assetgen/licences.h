// The licence texts beside the game: LICENSE.TXT (Orvanel's notice and the notices of every
// third-party file we ship) and APACHE_LICENSE.TXT (the full licence). The version screen shows
// both, one after the other.
#pragma once

#include <string>

#include "output_dir.h"

const char* apache_license_text();
const char* ipa_font_license_text();
std::string license_notice_text();

bool generate_licences(OutputDir& out);
