// The program's state, all in one place for the composition root (main,
// the window's building, the placement of the windows, the guide): the
// experiment's (app/experiment/experiment_state.h), the notebook's
// (app/notebook/notebook_state.h), and how the program hands a document to
// the desktop and tells the user about a problem (app/guide.h).
//
// The folders below the root, from the lowest: platform/ (files, locks,
// errors, the desktop, UTF-16) and model/ (physics and analysis, no
// toolkit); widgets/ (generic widgets); experiment/ (the running
// experiment); settings/ (the teacher's settings); notebook/ (the
// measurement notebook). A folder includes only folders below it; the
// root includes any.
#ifndef APP_APP_STATE_H
#define APP_APP_STATE_H

#include "app/experiment/experiment_state.h"
#include "app/guide.h"
#include "app/notebook/notebook_state.h"

#include <string>

#endif
