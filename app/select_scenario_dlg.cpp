#include "app/select_scenario_dlg.h"

// Unfinished: the dialog is not run yet; the close result.
int RunScenarioChooser() {
    return -1;
}
