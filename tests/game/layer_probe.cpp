// A source of a layer that includes one header: it builds only where the layer may see it.
#include LAYER_PROBE_HEADER
