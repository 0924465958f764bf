#include "platform_utils/WindowsHelpers.h"

#include <sstream>

namespace platform_utils {

namespace {

std::unordered_map<std::string, std::string> buildTable()
{
    static const char* const regions[][2] = {
        {"EMEA", "AD AE AF AI AL AM AO AT AX AZ BA BE BF BG BH BI BJ BV BW BY CD CF CG CH CI CM CV CY CZ DE DJ DK DZ EE "
                 "EG EH ER ES ET FI FO FR GA GB GE GF GG GH GI GL GM GN GQ GR GS GW HR HU IE IL IM IQ IR IS IT JE JO KE "
                 "KG KM KW KZ LB LI LR LS LT LU LV LY MA MC MD ME MF MG MK ML MQ MR MS MT MU MW MZ NA NE NG NL NO OM PL "
                 "PS PT QA RE RO RS RU RW SA SC SD SE SH SI SJ SK SL SM SN SO SS ST SX SY SZ TC TD TF TG TJ TM TN TR TZ "
                 "UA UG UZ VA VG YE YT ZA ZM ZW"},
        {"LATAM", "AG AR AW BB BL BM BO BQ BR BS BZ CL CO CR CU CW DM DO EC FK GD GP GT GU GY HN HT JM KN KY LC NI PA "
                  "PE PR PY SR SV TT UY VE"},
        {"NAFTA", "AS CA MX PM UM US VC VI"},
        {"APAC", "AU BD BN BT CC CK CX FJ FM HK HM ID IN IO JP KH KI KP KR LA LK MH MM MN MO MP MV MY NC NF NP NR NU NZ "
                 "PF PG PH PK PN PW SB SG TH TK TL TO TV TW VN VU WF WS"},
        {"GC", "CN"},
    };
    std::unordered_map<std::string, std::string> table;
    for (const auto& region : regions) {
        std::istringstream codes(region[1]);
        std::string code;
        while (codes >> code)
            table.emplace(code, region[0]);
    }
    return table;
}

// Built during static initialisation, read-only afterwards.
const std::unordered_map<std::string, std::string> g_table = buildTable();

} // namespace

const std::unordered_map<std::string, std::string>& countryRegionTable()
{
    return g_table;
}

std::string regionOfCountry(const std::string& code)
{
    const auto it = g_table.find(code);
    return it == g_table.end() ? std::string() : it->second;
}

} // namespace platform_utils
