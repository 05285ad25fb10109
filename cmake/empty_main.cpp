// Links a library with nothing of its own: see blobfall_check_library_order.
int main() { return 0; }
