// Which language the process runs in, decided from the environment once, as wine decides it.
#pragma once

// True when the locale (the first non-empty of LC_ALL, LC_CTYPE and LANG) names Russian: then
// the code pages are 866/1251 and the system texts are Russian, otherwise 437/1252 and English.
bool LocaleIsRussian();
