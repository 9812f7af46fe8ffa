#include "LoggerListTestSupport.h"
