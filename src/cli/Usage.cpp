/*
 * Puts failures on the error stream and gives the calling mode a result to act on.
 */
#include "cli/Usage.h"

#include <ostream>

#include "cli/ExitCodes.h"

namespace velmora {

int UsageFailed(const UsageError& error, std::ostream& err) {
    err << "velmora: " << error.what() << "\nTry \"velmora --help\".\n";
    return kExitUsage;
}

bool Written(std::ostream& out, std::ostream& err, const std::string& what) {
    // Buffered text can fail as late as this flush, so the state is tested afterwards.
    out.flush();
    if (!out)
        err << "velmora: cannot write the " << what << '\n';
    return static_cast<bool>(out);
}

} // namespace velmora
