// The iconv name of the process's ANSI code page, for the code that meets native UTF-8 names.
#pragma once

const char* AnsiCodePageName();
