#pragma once

// Macros, since the resource compiler reads this file too.

#define IDD_RUNTIME_ERROR 28248
#define IDD_SYNTAX_ERROR 28249

#define IDC_MESSAGE 28276
#define IDC_CONTINUE 28278
#define IDC_STOP 28279
#define IDC_DEBUG 28280
