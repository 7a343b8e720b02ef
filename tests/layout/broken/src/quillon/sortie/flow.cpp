// A game file that reaches up into the shell and the program: the layer rule must refuse both.
#include "app/connect.hpp"
#include "quillon/shell/pause.hpp"
