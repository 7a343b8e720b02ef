#include "quillon/sortie/state.hpp"
