// Linked with one layer's every object and the layers below it: the link
// fails when the layer calls a function, or reads a variable, of a layer
// above it.
int main() { return 0; }
