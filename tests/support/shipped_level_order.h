#pragma once
// The shipped level order as Config/GameConfig.json writes it, for tests whose expectations
// follow the order's length (other branches add levels to it).

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace sw::testing {

// Returns the member as it stands in the file, e.g. `"levelOrder": [1, 2, 4]`, or "".
inline std::string ShippedLevelOrderText(const std::string& assetsDir) {
    std::ifstream in(assetsDir + "/Config/GameConfig.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(R"("levelOrder":\s*\[[^\]]*\])"))) return "";
    return m.str();
}

// Returns the template numbers of the shipped level order.
inline std::vector<int> ShippedLevelOrder(const std::string& assetsDir) {
    std::string text = ShippedLevelOrderText(assetsDir);
    std::vector<int> order;
    const auto open = text.find('[');
    if (open == std::string::npos) return order;
    std::istringstream list(text.substr(open + 1));
    int n;
    char sep;
    while (list >> n) {
        order.push_back(n);
        if (!(list >> sep) || sep != ',') break;
    }
    return order;
}

}  // namespace sw::testing
