#include "game/flow/front_end.h"

namespace {

IFlowFrontEnd* g_frontEnd = nullptr;

}  // namespace

void InstallFlowFrontEnd(IFlowFrontEnd* frontEnd) {
    g_frontEnd = frontEnd;
}

IFlowFrontEnd* CurrentFlowFrontEnd() {
    return g_frontEnd;
}
