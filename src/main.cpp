// Process entry: hands over to run().
#include "lib/startup.h"
#include "shell/shell.h"

int main() { return hv::run(hv::shell::run_event_loop); }
