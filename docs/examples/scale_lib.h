/* Declares scale, which returns the int product of its two arguments. */
int scale(int k, int x);
