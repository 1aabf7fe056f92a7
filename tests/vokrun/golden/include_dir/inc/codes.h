/* The code the detector puts in front of the pool. */
#define LANG_CODE "nl"
