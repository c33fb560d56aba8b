/* Exits with 0 only when built for 4-byte pointers; 8-byte pointers give 1. */
int main(void) { return sizeof(void*) == 4 ? 0 : 1; }
