// Links every object of a layer against only the libraries it may use; an
// undefined symbol from a higher layer fails the build here.
int main()
{
    return 0;
}
