#include "plgcfg/ISourceManager.h"

#include <stdexcept>

namespace PlgCfg {

iSourceManager& GetSourceManager() {
    throw std::logic_error("There is no source manager.");
}

}  // namespace PlgCfg
