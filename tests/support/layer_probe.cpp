// Built only by the layer tests: includes the header they name, in the include context of
// the library they link.
#include LAYER_PROBE_HEADER
