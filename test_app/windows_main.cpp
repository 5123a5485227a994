#include "test_dialog.h"
#include "test_run.h"

cpuidlib::Processor& TestedProcessor() { return cpuidlib::HardwareProcessor(); }

// The process starts here, without the C runtime's start-up: nothing reads
// the command line. The loader gives no stack alignment beyond 4 bytes.
extern "C" __attribute__((force_align_arg_pointer)) void ProgramEntry() { RunTestDialog(); }
